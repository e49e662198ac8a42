// The baseline New Keynesian economy of Gali (2015), chapter 3, as Dynare's
// example Gali_2015.mod writes it: the price level p and the nominal wage w
// have a unit root.
var pi y_gap y_nat y yhat r_nat i n nu a z p w c;
varexo eps_a eps_nu eps_z;
parameters alppha betta rho_a rho_nu rho_z siggma varphi phi_pi phi_y epsilon theta sigma_a sigma_nu sigma_z;
siggma = 1; varphi = 5; phi_pi = 1.5; phi_y = 0.125; theta = 3/4; rho_nu = 0.5; rho_z = 0.5;
rho_a = 0.9; betta = 0.99; alppha = 1/4; epsilon = 9;
sigma_a = 0.01; sigma_nu = 0.0025; sigma_z = 0.01;
model;
#Omega = (1-alppha)/(1-alppha+alppha*epsilon);
#psi_n_ya = (1+varphi)/(siggma*(1-alppha)+varphi+alppha);
#lambda = (1-theta)*(1-betta*theta)/theta*Omega;
#kappa = lambda*(siggma+(varphi+alppha)/(1-alppha));
pi = betta*pi(+1) + kappa*y_gap;
y_gap = -1/siggma*(i - pi(+1) - r_nat) + y_gap(+1);
i = phi_pi*pi + phi_y*yhat + nu;
r_nat = -siggma*psi_n_ya*(1-rho_a)*a + (1-rho_z)*z;
y_nat = psi_n_ya*a;
y_gap = y - y_nat;
nu = rho_nu*nu(-1) + eps_nu;
a = rho_a*a(-1) + eps_a;
y = a + (1-alppha)*n;
z = rho_z*z(-1) - eps_z;
yhat = y - steady_state(y);
pi = p - p(-1);
y = c;
w - p = siggma*c + varphi*n;
end;
shocks; var eps_a; stderr sigma_a; var eps_nu; stderr sigma_nu; var eps_z; stderr sigma_z; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
