// Two household types derived by hand: the RBC conditions once per type.
var U_a U_b c_a c_b k_a k_b lam_a lam_b n_a n_b y_a y_b Y z;
varexo eps;
parameters alpha beta delta rho sigma theta_a theta_b;
alpha = 0.36; beta = 0.99; delta = 0.025; rho = 0.95; sigma = 0.01; theta_a = 1.8; theta_b = 2.5;
model;
@#for t in ["a", "b"]
c_@{t} + k_@{t} = z*k_@{t}(-1)^alpha*n_@{t}^(1-alpha) + (1-delta)*k_@{t}(-1);
U_@{t} = log(c_@{t}) + theta_@{t}*log(1-n_@{t}) + beta*U_@{t}(1);
y_@{t} = z*k_@{t}(-1)^alpha*n_@{t}^(1-alpha);
lam_@{t} = 1/c_@{t};
theta_@{t}/(1-n_@{t}) = lam_@{t}*(1-alpha)*z*k_@{t}(-1)^alpha*n_@{t}^(-alpha);
lam_@{t} = beta*lam_@{t}(1)*(alpha*z(1)*k_@{t}^(alpha-1)*n_@{t}(1)^(1-alpha) + 1 - delta);
@#endfor
Y = y_a + y_b;
log(z) = rho*log(z(-1)) + eps;
end;
shocks; var eps; stderr sigma; end;
initval;
  z = 1; Y = 2;
  n_a = 0.3; k_a = 10; c_a = 0.75; y_a = 1; lam_a = 1.3; U_a = -100;
  n_b = 0.25; k_b = 8; c_b = 0.6; y_b = 0.8; lam_b = 1.6; U_b = -120;
end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
